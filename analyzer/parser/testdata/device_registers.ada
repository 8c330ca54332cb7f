-- Device control blocks and the layout of their status register.
package Devices is

   type Kind is (Disk, Tape, Terminal);
   type Unit_Number is range 0 .. 7;

   type Status is record
      Busy  : Boolean;
      Error : Boolean;
      Count : Integer range 0 .. 255;
   end record;

   for Status use record at mod 2;
      Busy  at 0 range 0 .. 0;
      Error at 0 range 1 .. 1;
      Count at 1 range 0 .. 7;
   end record;

   type Device (Class : Kind := Disk; Unit : Unit_Number := 0) is record
      State : Status;
      case Class is
         when Disk =>
            Cylinder : Integer := 0;
            Head     : Integer := 0;
         when Tape =>
            Block : Integer := 0;
         when Terminal =>
            null;
      end case;
   end record;

   function Ready (D : Device) return Boolean;

end Devices;

package body Devices is

   function Ready (D : Device) return Boolean is
   begin
      if D.State.Busy or D.State.Error then
         return False;
      end if;
      case D.Class is
         when Disk =>
            return D.Cylinder >= 0 and D.Head /= 0;
         when others =>
            return True;
      end case;
   end Ready;

end Devices;
