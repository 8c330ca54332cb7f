package Exfun is
   function Twice (X : Integer) return Integer is (X * 2);
   function Sign (X : Integer) return Integer is
     (if X > 0 then 1 elsif X < 0 then -1 else 0);
   function Name (X : Integer) return String is
     (case X is when 0 => "zero", when others => "many");
end Exfun;
