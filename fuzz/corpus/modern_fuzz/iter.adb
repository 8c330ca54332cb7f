procedure Iter is
   type Table is array (1 .. 3) of Integer;
   T : Table := (1, 2, 3);
   Sum : Integer := 0;
begin
   for E of T loop
      Sum := Sum + E;
   end loop;
   if (for all E of T => E > 0) then
      Sum := 0;
   end if;
end Iter;
