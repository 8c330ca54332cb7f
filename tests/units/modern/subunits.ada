separate (Outer.Inner)
package body Work is
   package Int_Io is new Integer_Io (Integer);

   procedure Run is
   begin
      select
         Server.Ask;
      then abort
         Long_Step;
      end select;
   end Run;

   procedure Run (Times : Natural) is separate;
begin
   Run;
end Work;

package Outer.Inner.Child is
   procedure Step (A, B : Integer) is null;
end Outer.Inner.Child;
