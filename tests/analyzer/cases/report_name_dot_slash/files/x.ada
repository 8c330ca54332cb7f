-- Adds one to a counter.
procedure Good is
   Count : Integer := 10;
begin
   Count := Count + 1;
end Good;
