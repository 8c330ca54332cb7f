-- The main procedure of a small traffic controller: reads the sensors,
-- then sets each signal from the queue lengths.

with Text_IO;
with Queue;
procedure Main is
   Green_Time : constant := 30;
   Waiting    : Integer := 0;
   Phase      : Integer := 1;
begin
   for Cycle in 1 .. 10 loop
      Waiting := Queue.Length;
      if Waiting > 0 then
         -- the longest queue gets the next green phase
         while Waiting > 5 loop
            if Phase = 1 then
               Phase := 2;
            else
               Phase := 1;
            end if;
            Waiting := Waiting - Green_Time / 10;
         end loop;
      elsif Waiting = 0 then
         Text_IO.Put_Line ("All queues empty");
      end if;
      case Phase is
         when 1 => Text_IO.Put_Line ("North and south");
         when others => Text_IO.Put_Line ("East and west");
      end case;
   end loop;
end Main;
