package Aspects with Pure is
   type Small is range 0 .. 100 with Size => 8;
   function Inc (X : Small) return Small
     with Pre => X < 100, Post => Inc'Result = X + 1;
   subtype Even is Natural with Dynamic_Predicate => Even mod 2 = 0;
   function Pick (X : Integer) return Boolean is (X in 1 | 3 .. 5 | 9);
end Aspects;
