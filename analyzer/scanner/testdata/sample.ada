-- Queue of pending jobs, with a priority per job.
with TEXT_IO; use TEXT_IO;
package body Job_Queue is
   Limit : constant := 16#FF#;   -- largest queue
   Ratio : constant FLOAT := 2#1.1#E+4 * 1.0E-3;
   type Slot is range 1..Limit;
   ------------------------------------
   procedure Put (Item : in CHARACTER) is
   begin
      if Item = ''' or else Item = '"' then
         TEXT_IO.PUT ("quote ""mark"" " & %50%%%);
      elsif CHARACTER'POS(Item) /= 0 then
         Count := Count + 1_000;
      end IF;
   end Put;
BEGIN
   for I in Slot'FIRST .. Slot'LAST loop
      Table (I) := CHARACTER'('a');
   end loop;
end Job_Queue;
