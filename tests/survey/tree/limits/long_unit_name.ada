-- A procedure name of 51 characters: too long for the inventory's field, so the
-- run ends in the unit-name report, after the first two reports.
procedure A_Procedure_Name_Of_Fifty_One_Characters_Is_Too_Long is
begin
   null;
end A_Procedure_Name_Of_Fifty_One_Characters_Is_Too_Long;
