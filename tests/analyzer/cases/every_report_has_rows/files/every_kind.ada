-- Every report of this file has rows: the five decision constructs,
-- nesting three deep, eleven procedures, and names of every kind,
-- one of them exactly fifty characters long.

package Counters is
   Total : Integer := 0;
   function Twice (N : Integer) return Integer;
end Counters;

package body Counters is
   function Twice (N : Integer) return Integer is
   begin
      return N * 2;
   end Twice;
end Counters;

with Counters;
procedure Every_Kind is
   A_Name_Of_Exactly_Fifty_Characters_For_The_Reports : Integer := 0;
   Limit : constant Integer := 100;

   task Worker is
      entry Start;
   end Worker;

   task body Worker is
   begin
      accept Start;
   end Worker;

   procedure Step_1 is begin null; end Step_1;
   procedure Step_2 is begin null; end Step_2;
   procedure Step_3 is begin null; end Step_3;
   procedure Step_4 is begin null; end Step_4;
   procedure Step_5 is begin null; end Step_5;
   procedure Step_6 is begin null; end Step_6;
   procedure Step_7 is begin null; end Step_7;
   procedure Step_8 is begin null; end Step_8;
   procedure Step_9 is begin null; end Step_9;

   -- Three levels deep: if, for, case.
   procedure Decide (X : Integer) is
      Y : Integer := X;
   begin
      if X > 0 then
         for I in 1 .. X loop
            case I mod 3 is
               when 0 => Y := Y + 1;
               when others => null;
            end case;
         end loop;
      end if;
      while Y > Limit loop
         Y := Y / 2;
      end loop;
      loop
         exit when Y < 10;
         Y := Y - 10;
      end loop;
   end Decide;

begin
   Worker.Start;
   Decide (Counters.Twice (A_Name_Of_Exactly_Fifty_Characters_For_The_Reports));
   Put_Line ("done");
end Every_Kind;
