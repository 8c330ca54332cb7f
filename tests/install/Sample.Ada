-- A bounded counter, small enough to read at a glance.
with Text_IO;
procedure Count_Up is
   Limit : constant := 10;
   Total : Integer := 0;
begin
   for I in 1 .. Limit loop
      if I mod 2 = 0 then
         Total := Total + I;
      end if;
   end loop;
end Count_Up;
