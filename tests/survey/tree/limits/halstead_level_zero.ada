-- One name assigned to itself: the Halstead level is 0 and the difficulty 1 / L cannot be
-- computed, so the run ends at the last report, after the name inventories.
procedure Same is
begin
   X := X;
end Same;
