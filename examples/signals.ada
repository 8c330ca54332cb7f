-- A traffic signal controller: a task that cycles through its lights,
-- and a main procedure that starts it and asks for a few cycles.

with Text_IO;
procedure Signals is
   type Light is (Red, Red_Amber, Green, Amber);

   task Controller is
      entry Cycle;
      entry Stop;
   end Controller;

   task body Controller is
      Current : Light := Red;
      Running : Boolean := True;
   begin
      while Running loop
         select
            accept Cycle do
               -- Advance one step, wrapping round after Amber.
               if Current = Light'Last then
                  Current := Light'First;
               else
                  Current := Light'Succ (Current);
               end if;
            end Cycle;
         or
            accept Stop do
               Running := False;
            end Stop;
         end select;
      end loop;
   end Controller;

begin
   for Step in 1 .. 8 loop
      Controller.Cycle;
   end loop;
   Controller.Stop;
   Text_IO.Put_Line ("Signals done");
end Signals;
