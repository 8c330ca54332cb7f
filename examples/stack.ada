-- A bounded stack of integers: a package specification and its body.
-- Push and Pop raise Overflow and Underflow at the limits.

package Integer_Stack is
   Capacity : constant := 100;
   Overflow, Underflow : exception;

   procedure Push (Item : in Integer);
   procedure Pop (Item : out Integer);
   function Depth return Natural;
   function Is_Empty return Boolean;
end Integer_Stack;

package body Integer_Stack is
   type Item_Array is array (1 .. Capacity) of Integer;

   Items : Item_Array;
   Top   : Natural := 0;   -- number of items held

   procedure Push (Item : in Integer) is
   begin
      if Top = Capacity then
         raise Overflow;
      end if;
      Top := Top + 1;
      Items (Top) := Item;
   end Push;

   procedure Pop (Item : out Integer) is
   begin
      if Top = 0 then
         raise Underflow;
      end if;
      Item := Items (Top);
      Top := Top - 1;
   end Pop;

   function Depth return Natural is
   begin
      return Top;
   end Depth;

   function Is_Empty return Boolean is
   begin
      return Top = 0;
   end Is_Empty;
end Integer_Stack;
