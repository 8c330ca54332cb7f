-- A counter that wraps around, three folders down.
-- Increments and resets are counted too.
-- Nothing here can fail.
package Counter is
   procedure Step;
end Counter;

package body Counter is
   Value : Integer := 0;
   Steps : Integer := 0;

   procedure Step is
   begin
      Steps := Steps + 1;
      Value := (Value + 1) mod 100;
   end Step;
end Counter;
