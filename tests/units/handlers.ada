package body Handlers is
   -- Nested units and exception handlers add nothing to a unit's complexity.
   function Inner (X : Integer) return Integer is
   begin
      if X > 0 then
         return 1;
      end if;
      return 0;
   end Inner;

   procedure Outer is
      procedure Deep is begin null; end Deep;
   begin
      if Inner (1) > 0 then
         Deep;
      end if;
   exception
      when Constraint_Error =>
         if True then
            null;
         end if;
   end Outer;

   procedure Outer (Y : Integer) is
   begin
      null;
   end Outer;

begin
   while False loop
      null;
   end loop;
end Handlers;
