procedure Caller is
begin
   select
      Server.Ask;
   or
      delay 2.0;
   end select;
   select
      Server.Ask;
   else
      null;
   end select;
exception
   when others =>
      select
         Server.Ask;
      else
         null;
      end select;
end Caller;
