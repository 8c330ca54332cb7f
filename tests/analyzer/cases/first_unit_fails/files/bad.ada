procedure Bad is
begin
   if Ready then
      null;
end Bad;
