procedure Mixed is
   A, B, C : Boolean := True;
begin
   A := A and B or C;
end Mixed;
