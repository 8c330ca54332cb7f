package Subpacc is
   procedure Watch (Callback : access procedure (X : Integer));
end Subpacc;
