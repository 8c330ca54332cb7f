package body Q is
  task T is
    entry E (A : in Integer);
  end T;
  task body T is
  begin
    select
      accept E (A : in Integer) do
        null;
      end E;
    or
      terminate;
    end select;
  end T;
end Q;
