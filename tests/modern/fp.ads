generic
   type Element is private;
   with package Lists is new Ada.Containers.Doubly_Linked_Lists (Element, others => <>);
   with function Less (L, R : Element) return Boolean is <>;
   Size : in Natural := 10;
package Fp is
   type Modular is mod 2 ** 8;
   type Proc is access procedure (X : in out Element);
end Fp;
