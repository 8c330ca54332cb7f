procedure Nosemi is
begin
   null
end Nosemi;
