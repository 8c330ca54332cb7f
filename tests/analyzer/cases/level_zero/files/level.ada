procedure Level is
begin
   Q := Q;
end Level;
