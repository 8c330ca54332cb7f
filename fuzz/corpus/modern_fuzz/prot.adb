procedure Prot is
   protected type Counter is
      entry Take;
      procedure Give;
   private
      N : Integer := 0;
   end Counter;
   protected body Counter is
      entry Take when N > 0 is
      begin
         N := N - 1;
      end Take;
      procedure Give is
      begin
         N := N + 1;
      end Give;
   end Counter;
begin
   null;
end Prot;
