-- The body of Queue; its name ends in upper case.
package body Queue is
   Count : Integer := 0;

   function Length return Integer is
   begin
      return Count;
   end Length;

   procedure Arrive is
   begin
      if Count < Limit then
         Count := Count + 1;
      end if;
   end Arrive;

   procedure Leave is
   begin
      if Count > 0 then
         Count := Count - 1;
      end if;
   end Leave;
end Queue;
