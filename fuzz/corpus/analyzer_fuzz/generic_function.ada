generic
  type Item is private;
function Max (L, R : Item) return Item;
function Max (L, R : Item) return Item is
begin
  return L;
exception
  when others => raise;
end Max;
