pragma No_Body;
