package Ifaces is
   type Shape is interface;
   function Area (S : Shape) return Float is abstract;
   type Base is abstract tagged null record;
   type Square is new Base and Shape with record
      Side : Float;
   end record;
   overriding function Area (S : Square) return Float;
   type Handle is not null access all Square'Class;
end Ifaces;
