procedure Long is
   A_Name_Of_Fifty_One_Characters_Is_Too_Long_For_Rows : Integer;
begin
   null;
end Long;
