package Nullp is
   procedure Nothing is null;
   procedure Also (X : Integer) is null with Inline;
end Nullp;
