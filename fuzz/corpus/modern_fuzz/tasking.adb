procedure Tasking is
   protected Gate is
      entry Pass;
      entry Wait;
   private
      Open : Boolean := False;
   end Gate;
   protected body Gate is
      entry Pass when Open is
      begin
         null;
      end Pass;
      entry Wait when True is
      begin
         requeue Pass with abort;
      end Wait;
   end Gate;
begin
   select
      Gate.Wait;
   then abort
      delay until 1.0;
   end select;
   select
      Gate.Pass;
   or
      delay 1.0;
   end select;
end Tasking;
