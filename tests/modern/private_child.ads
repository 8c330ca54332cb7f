private generic
   type Item is (<>);
   type Index is range <>;
   type Vector is array (Index range <>) of Item;
   with function "<" (L, R : Item) return Boolean is <>;
package Private_Child is
   procedure Sort (V : in out Vector);
end Private_Child;
