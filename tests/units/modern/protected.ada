package body Buffers is
   protected body Buffer is
      entry Put (X : Integer; Y : Integer) when Count < 10 is
      begin
         Count := Count + 1;
      end Put;

      function Empty return Boolean is (Count = 0);

      procedure Clear is
      begin
         Count := 0;
      end Clear;
   end Buffer;

   -- Ada 2012 expressions: each is a decision point
   function Pick (A : Integer) return Integer is
     (if A > 0 then 1 elsif A < 0 then -1 else 0);

   function Kind (A : Integer) return Integer is
     (case A is when 1 => 10, when 2 => 20, when others => 0);

   function All_Positive (V : Vector) return Boolean is
     (for all E of V => E > 0 and then E < 100);
end Buffers;
