package Quant is
   type Table is array (1 .. 3) of Integer;
   function All_Positive (T : Table) return Boolean is (for all E of T => E > 0);
end Quant;
