procedure Ada2022 is
   type Point is record
      X, Y : Integer;
   end record;
   P : Point := (X => 1, Y => 2);
   type Table is array (Positive range <>) of Integer;
   T : Table := [1, 2, 3];
   E : Table := [];
begin
   P := (P with delta X => 3);
   P.Y := @ + 1;
   P.X := (declare Z : constant Integer := P.Y; begin Z * 2);
end Ada2022;
