-- a child unit: Parent enters as a package
package Parent.Child is
   X : Integer := 1;
end Parent.Child;
