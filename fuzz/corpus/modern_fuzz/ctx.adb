limited with Ada.Text_IO;
private with Ada.Strings;
with Ada.Exceptions; use Ada.Exceptions;
procedure Ctx is
   Oops : exception;
begin
   raise Oops with "message";
exception
   when E : Oops =>
      null;
end Ctx;
