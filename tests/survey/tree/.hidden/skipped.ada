-- In a hidden folder: a walk of the tree passes over it.
procedure Skipped is
begin
   null;
end Skipped;
