procedure P is
  X : Integer := 16#FF#;
begin
  if X > 2#1.1#E+4 then
    for I in 1..10 loop
      case I is
        when 1 => X := X + 1;
        when others => null;
      end case;
    end loop;
  end if;
end P;
