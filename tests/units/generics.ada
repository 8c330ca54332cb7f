with Stacks;
generic
   type Item is private;
   with procedure Show (I : Item);
package Lists is
   procedure Put (I : Item);
end Lists;

package Int_Lists is new Lists (Integer, Put_Line);

procedure Swap is new Exchange (Float);

function Count return Integer is
begin
   return 0;
end Count;
