-- A file whose name holds a comma, a blank and quotes.
function Odd (N : Integer) return Boolean is
begin
   return N mod 2 = 1;
end Odd;
