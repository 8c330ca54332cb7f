-- Each decision point of the statement complexity, once.
with Text_Io;
package body Decisions is

   procedure Step (A, B : in Integer; C : out Integer) is
      X : Integer := 0;
   begin
      if A > B and then B > 0 then   -- an if and a short circuit
         X := 1;
      elsif A = B then
         X := 2;
      elsif A < B or else B < 0 then
         X := 3;
      else
         X := 4;
      end if;

      case X is
         when 1 => C := 1;
         when 2 | 3 => C := 2;
         when others => C := 3;
      end case;
      while X > 0 loop
         for I in 1 .. 3 loop
            loop
               exit when I = 2;
               exit;
            end loop;
         end loop;
         X := X - 1;
      end loop;
   end Step;

end Decisions;
