separate (Parent.Child)
procedure Step (N : in out Integer) is

   task Worker is
      entry Go;
   end Worker;

   task body Worker is
   begin
      select
         accept Go do
            N := N + 1;
         end Go;
      or
         delay 1.0;
      or
         terminate;
      end select;
   end Worker;
begin
   Worker.Go;
end Step;
