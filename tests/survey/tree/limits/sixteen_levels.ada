-- Sixteen nested if statements: one level past the analyzer's fifteen.
procedure Too_Deep is
   X : Boolean := True;
begin
   if X then
      if X then
         if X then
            if X then
               if X then
                  if X then
                     if X then
                        if X then
                           if X then
                              if X then
                                 if X then
                                    if X then
                                       if X then
                                          if X then
                                             if X then
                                                if X then
                                                   null;
                                                end if;
                                             end if;
                                          end if;
                                       end if;
                                    end if;
                                 end if;
                              end if;
                           end if;
                        end if;
                     end if;
                  end if;
               end if;
            end if;
         end if;
      end if;
   end if;
end Too_Deep;
