-- Queue: the number of cars waiting at the junction.
package Queue is
   Limit : constant := 64;
   function Length return Integer;
   procedure Arrive;
   procedure Leave;
end Queue;
