-- Counts the grades of a class and reports the best mark.
-- Shows the decision constructs: if, case, plain, while and for loops.

with Text_IO;
procedure Grades is
   type Mark is range 0 .. 100;
   type Mark_List is array (1 .. 8) of Mark;

   Marks   : constant Mark_List := (71, 48, 93, 65, 88, 39, 100, 57);
   Best    : Mark := 0;
   Passed  : Natural := 0;
   Index   : Positive := 1;
   Letter  : Character;

   function Letter_Of (M : Mark) return Character is
   begin
      case M is
         when 90 .. 100 => return 'A';
         when 75 .. 89  => return 'B';
         when 50 .. 74  => return 'C';
         when others    => return 'F';
      end case;
   end Letter_Of;

begin
   -- Best mark and number of passes, in one sweep.
   for I in Marks'Range loop
      if Marks (I) > Best then
         Best := Marks (I);
      end if;
      if Marks (I) >= 50 and Marks (I) /= 100 then
         Passed := Passed + 1;
      elsif Marks (I) = 100 then
         Passed := Passed + 1;
      end if;
   end loop;

   -- The first failing mark, if any.
   while Index <= Marks'Last and then Marks (Index) >= 50 loop
      Index := Index + 1;
   end loop;

   Letter := Letter_Of (Best);
   loop
      exit when Letter /= 'F';
      Letter := 'E';
   end loop;
   Text_IO.Put_Line ("Best letter: " & Letter);
end Grades;
