procedure Par is
   A : array (1 .. 10) of Integer := (others => 0);
begin
   parallel for I in A'Range loop
      A (I) := I;
   end loop;
   parallel do
      A (1) := 0;
   and
      A (2) := 0;
   end do;
end Par;
