procedure Oldword is
   Interface : Integer := 0;
   Some : Integer := 1;
begin
   Interface := Some;
end Oldword;
