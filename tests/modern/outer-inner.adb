separate (Outer)
procedure Inner (N : Natural) is
   pragma Inline (Inner);
   type Shape (Round : Boolean) is record
      pragma Warnings (Off);
      case Round is
         when True => Radius : Float;
         when False => null;
      end case;
   end record;
   for Shape'Size use 64;
begin
   pragma Assert (N >= 0);
   Outer_Loop : for I in 1 .. N loop
      <<Again>>
      exit Outer_Loop when I mod 2 = 0;
   end loop Outer_Loop;
end Inner;
