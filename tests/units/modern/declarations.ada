package Shared is
   protected type Counter is
      entry Get (V : out Integer);
      procedure Put (V : Integer);
   private
      N : Integer := 0;
   end Counter;

   task type Worker is
      entry Start;
      entry Stop;
   end Worker;
end Shared;
