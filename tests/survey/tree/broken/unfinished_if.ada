-- An if statement closed with a plain "end": the parse stops there.
procedure Unfinished is
   X : Integer := 0;
begin
   if X > 1 then
      X := 0;
   end;
end Unfinished;
