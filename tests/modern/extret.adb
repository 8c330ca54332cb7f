function Extret (N : Integer) return Integer is
begin
   return Result : Integer := N do
      Result := Result + 1;
   end return;
end Extret;
