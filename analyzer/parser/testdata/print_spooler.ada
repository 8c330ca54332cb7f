-- A print spooler: one task keeps the queue of jobs by priority, a procedure feeds it.

package Spooler is

   type Priority is (Low, Normal, Urgent);

   task Queue is
      entry Submit (Priority) (Pages : in Natural);
      entry Next (Priority) (Pages : out Natural);
      entry Shut_Down;
   end Queue;

end Spooler;

package body Spooler is

   Max_Pages : constant := 500;

   task body Queue is
      Waiting : array (Priority) of Natural := (others => 0);
      Open    : Boolean := True;
   begin
      while Open loop
         select
            when Waiting (Urgent) < Max_Pages =>
               accept Submit (Urgent) (Pages : in Natural) do
                  Waiting (Urgent) := Waiting (Urgent) + Pages;
               end Submit;
         or
            accept Submit (Normal) (Pages : in Natural) do
               Waiting (Normal) := Waiting (Normal) + Pages;
            end Submit;
         or
            accept Next (Urgent) (Pages : out Natural) do
               Pages := Waiting (Urgent);
               Waiting (Urgent) := 0;
            end Next;
         or
            accept Shut_Down;
            Open := False;
         or
            terminate;
         end select;
      end loop;
   end Queue;

end Spooler;

with Spooler;
procedure Print_Reports is
   Sent : Natural := 0;
begin
   for Report in 1 .. 3 loop
      select
         Spooler.Queue.Submit (Spooler.Normal) (Pages => 12);
         Sent := Sent + 1;
      or
         delay 5.0;
      end select;
   end loop;
   select
      Spooler.Queue.Shut_Down;
   else
      null;
   end select;
end Print_Reports;
