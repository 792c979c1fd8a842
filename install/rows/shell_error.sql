-- The numbered message texts that the programs show by code.

INSERT INTO ERROR (CodError, DescError) VALUES ('0001', 'El número de RUC no es válido. Verifique su longitud y que contenga solo dígitos.');
INSERT INTO ERROR (CodError, DescError) VALUES ('0005', 'El usuario no está registrado en el sistema.');
INSERT INTO ERROR (CodError, DescError) VALUES ('0007', 'La contraseña ingresada no es correcta.');
INSERT INTO ERROR (CodError, DescError) VALUES ('0008', 'Debe ingresar el apellido paterno y el nombre del declarante.');
INSERT INTO ERROR (CodError, DescError) VALUES ('0009', 'Debe seleccionar el tipo de documento de identidad.');
INSERT INTO ERROR (CodError, DescError) VALUES ('0010', 'El número de documento de identidad no ha sido ingresado o no es válido.');
INSERT INTO ERROR (CodError, DescError) VALUES ('0038', 'Solo el administrador del sistema puede administrar los usuarios.');
