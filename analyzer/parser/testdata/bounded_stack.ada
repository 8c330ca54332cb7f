-- A bounded stack of any element type, and a procedure that uses one.

generic
   Capacity : in Positive := 64;
   type Element is private;
package Bounded_Stack is

   type Stack is limited private;

   Overflow, Underflow : exception;

   procedure Push (S : in out Stack; E : in Element);
   procedure Pop (S : in out Stack; E : out Element);
   function Depth (S : Stack) return Natural;
   function Is_Empty (S : Stack) return Boolean;

private

   type Store is array (1 .. Capacity) of Element;

   type Stack is record
      Top   : Natural := 0;
      Items : Store;
   end record;

end Bounded_Stack;

package body Bounded_Stack is

   procedure Push (S : in out Stack; E : in Element) is
   begin
      if S.Top = Capacity then
         raise Overflow;
      end if;
      S.Top := S.Top + 1;
      S.Items (S.Top) := E;
   end Push;

   procedure Pop (S : in out Stack; E : out Element) is
   begin
      if Is_Empty (S) then
         raise Underflow;
      end if;
      E := S.Items (S.Top);
      S.Top := S.Top - 1;
   end Pop;

   function Depth (S : Stack) return Natural is
   begin
      return S.Top;
   end Depth;

   function Is_Empty (S : Stack) return Boolean is
   begin
      return S.Top = 0;
   end Is_Empty;

end Bounded_Stack;

with Bounded_Stack;
procedure Use_Stack is
   package Int_Stack is new Bounded_Stack (Capacity => 10, Element => Integer);
   use Int_Stack;
   S : Stack;
   X : Integer;
begin
   for I in 1 .. 5 loop
      Push (S, I * I);
   end loop;
   while not Is_Empty (S) loop
      Pop (S, X);
   end loop;
exception
   when Overflow | Underflow =>
      null;
end Use_Stack;
