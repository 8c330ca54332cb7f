-- café and na�ve, a Latin-1 byte in a comment
procedure Utf8 is
   Größe : Integer := 1;
   S : String := "été";
begin
   Größe := Größe + 1;
end Utf8;
