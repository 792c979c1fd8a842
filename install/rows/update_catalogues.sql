-- Catalogue rows delivered with the database. The data-update program adds
-- and refreshes its own seed rows on top of these; the codes here are the
-- ones it leaves alone. Funcion is a text of fields at fixed positions,
-- padded with blanks, as each catalogue's readers expect.


-- 004 Banks. Funcion: 1-37 name, 38-49 short name, 50-61 flags; position 60 '1'
--     when the exporters' windows offer the bank. Row 00 is the header.
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '00', 'ENTIDADES BANCARIAS                  BANCOS                  ', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '02', 'BANCO DE CREDITO DEL PERU            CREDITO     15 1 2 3 110', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '03', 'BANCO INTERNACIONAL DEL PERU         INTERBANK   15 1 2 3 110', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '05', 'BANCO LATINO                         LATINO      15 1 2 3 100', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '07', 'CITIBANK DEL PERU S.A.               CITIBANK    15 1 2 3 110', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '08', 'STANDARD CHARTERED BANK              CHARTERED   15 1 2 3 100', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '11', 'BBVA BANCO CONTINENTAL               CONTINENTAL 15 1 2 3 110', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '12', 'BANCO DE LIMA                        LIMA        15 1 2 3 100', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '16', 'BANCO MERCANTIL                      MERCANTIL   15 1 2 3 100', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '18', 'BANCO DE LA NACION                   NACION      15 1 2 3 110', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '22', 'BANCO SANTANDER CENTRAL HISPANO      SANTANDER   15 1 2 3 100', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '23', 'BANCO DE COMERCIO                    COMERCIO    15 1 2 3 110', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '25', 'BANCO DE LA REPUBLICA                REPUBLICA   15 1 2 3 100', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '26', 'NBK BANK                             NBK         15 1 2 3 100', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '29', 'BANCOSUR                             BANCOSUR    15 1 2 3 100', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '35', 'BANCO FINANCIERO DEL PERU            FINANCIERO  15 1 2 3 110', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '37', 'BANCO DEL PROGRESO                   PROBANK     15 1 2 3 100', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '38', 'BANCO INTERAMERICANO DE FINANZAS     BIF         15 1 2 3 110', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '39', 'BANCO BANEX                          BANEX       15 1 2 3 100', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '40', 'BANCO NUEVO MUNDO                    NUEVO MUNDO 15 1 2 3 100', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '41', 'BANCO SUDAMERICANO                   SUDAMERICANO15 1 2 3 100', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '42', 'BANCO DEL LIBERTADOR                 LIBERTADOR  15 1 2 3 100', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '43', 'BANCO DEL TRABAJO                    DEL TRABAJO 15 1 2 3 110', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '44', 'SOLVENTA                             SOLVENTA    15 1 2 3 100', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '45', 'SERBANCO                             SERBANCO    15 1 2 3 100', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '46', 'BANKBOSTON N.A.                      BOSTON      15 1 2 3 100', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '47', 'BANCO ORION                          ORION       15 1 2 3 100', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '48', 'BANCO DEL PAIS                       DEL PAIS    15 1 2 3 100', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '49', 'MIBANCO                              MI BANCO    15 1 2 3 110', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '50', 'BANQUE NATIONALE DE PARIS            DE PARIS    15 1 2 3 100', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('004', '99', 'BANCOS DEL EXTERIOR                  EXTERIOR    15 1 2 3 110', '');

-- 044 Identity-document types. Funcion: 1-30 name, 32-43 short name, 46-47 length,
--     49 '1' usable for a declarant, 56-57 list order, 90 '1' usable on a voucher,
--     95-96 person type (catalogue 502), 128 '0' digits only, 130 '1' exact length.
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('044', '-', 'VARIOS - SIN DOCUMENTO         SIN DOC.      15 0      08                                1    01                               1 0', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('044', '0', 'DOC.TRIB.NO DOMICILIADO S/RUC  DOC.TRIB.ND   15 0      07                                1    03                               1 0', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('044', '1', 'LIBRETA ELECTORAL O DNI        L.E./DNI      08 1      01                                1    01                               0 1', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('044', '2', 'CARNET FUERZAS POLICIALES      CARNET FF.PP  12 0      04                                1    01                               1 0', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('044', '3', 'CARNET FUERZAS ARMADAS         CARNET FF.AA  12 0      05                                1    01                               1 0', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('044', '4', 'CARNET DE EXTRANJERIA          CARNET EXT.   12 1      02                                1    01                               1 0', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('044', '6', 'REG. UNICO DE CONTRIBUYENTES   RUC           11 1      06                                1    02                               0 1', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('044', '7', 'PASAPORTE                      PASAPORTE     12 1      03                                1    03                               1 0', '');

-- 233 Voucher types. Funcion: 1-80 description, 81-82 the purchase type (500)
--     under which the type is offered: '02' for customs and non-domiciled vouchers.
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '00', 'OTROS                                                                           01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '01', 'FACTURA                                                                         01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '02', 'RECIBO POR HONORARIOS                                                           01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '03', 'BOLETA DE VENTA                                                                 01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '04', 'LIQUIDACION DE COMPRA                                                           01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '05', 'BOLETOS DE TRANSPORTE AEREO DE PASAJEROS                                        01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '06', 'CARTA DE PORTE AEREO POR EL SERVICIO DE TRANSPORTE DE CARGA AEREA               01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '07', 'NOTA DE CREDITO                                                                 01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '08', 'NOTA DE DEBITO                                                                  01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '10', 'RECIBO POR ARRENDAMIENTO                                                        01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '11', 'POLIZA EMITIDA POR LAS BOLSAS DE VALORES O DE PRODUCTOS                         01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '12', 'TICKET O CINTA EMITIDO POR MAQUINA REGISTRADORA                                 01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '13', 'DOCUMENTO EMITIDO POR BANCOS, INSTITUCIONES FINANCIERAS Y DE SEGUROS            01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '14', 'RECIBO POR SERVICIOS PUBLICOS                                                   01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '15', 'BOLETO DE TRANSPORTE PUBLICO URBANO DE PASAJEROS                                01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '16', 'BOLETO DE VIAJE DE TRANSPORTE PUBLICO INTERPROVINCIAL DE PASAJEROS              01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '17', 'DOCUMENTO EMITIDO POR LA IGLESIA CATOLICA POR ARRENDAMIENTO DE INMUEBLES        01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '18', 'DOCUMENTO EMITIDO POR LAS ADMINISTRADORAS PRIVADAS DE FONDOS DE PENSIONES       01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '19', 'BOLETO O ENTRADA POR ATRACCIONES Y ESPECTACULOS PUBLICOS                        01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '21', 'CONOCIMIENTO DE EMBARQUE POR EL SERVICIO DE TRANSPORTE DE CARGA MARITIMA        01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '22', 'COMPROBANTE POR OPERACIONES NO HABITUALES                                       01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '23', 'POLIZAS DE ADJUDICACION POR REMATE O ADJUDICACION DE BIENES POR VENTA FORZADA   01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '24', 'CERTIFICADO DE PAGO DE REGALIAS EMITIDAS POR PERUPETRO S.A.                     01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '25', 'DOCUMENTO DE ATRIBUCION (LEY DEL IGV E ISC, ART. 19, ULTIMO PARRAFO)            01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '26', 'RECIBO POR EL PAGO DE LA TARIFA POR USO DE AGUA SUPERFICIAL CON FINES AGRARIOS  01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '27', 'SEGURO COMPLEMENTARIO DE TRABAJO DE RIESGO                                      01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '28', 'TARIFA UNIFICADA DE USO DE AEROPUERTO                                           01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '29', 'DOCUMENTOS EMITIDOS POR COFOPRI EN LA VENTA DE TERRENOS                         01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '30', 'DOCUMENTOS DE EMPRESAS ADQUIRENTES EN LOS SISTEMAS DE PAGO CON TARJETA          01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '32', 'DOCUMENTOS EMITIDOS POR RECAUDADORAS DE LA GARANTIA DE RED PRINCIPAL            01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '50', 'DECLARACION UNICA DE ADUANAS - IMPORTACION DEFINITIVA                           02', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '52', 'DESPACHO SIMPLIFICADO - IMPORTACION SIMPLIFICADA                                02', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '53', 'DECLARACION DE MENSAJERIA O COURIER                                             02', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '54', 'LIQUIDACION DE COBRANZA                                                         02', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '91', 'COMPROBANTE DE NO DOMICILIADO                                                   02', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '96', 'EXCESO DE CREDITO FISCAL POR RETIRO DE BIENES                                   01', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '97', 'NOTA DE CREDITO - NO DOMICILIADO                                                02', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '98', 'NOTA DE DEBITO - NO DOMICILIADO                                                 02', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('233', '99', 'OTROS - CONSOLIDADO DE BOLETAS DE VENTA                                         01', '');

-- 313 Currencies. The register keeps the code: '1' soles, '2' dollars, '9' other
--     currencies; the ISO code follows the name.
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('313', '1', 'NUEVOS SOLES (PEN)', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('313', '2', 'US DOLARES (USD)', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('313', '9', 'OTRAS MONEDAS', '');

-- 404 Tax unit (UIT) by year. Argumento: first day in force; Funcion the amount.
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('404', '20020101', '00003100.00', '000');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('404', '20030101', '00003100.00', '000');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('404', '20040101', '00003200.00', '000');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('404', '20100101', '00003600.00', '000');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('404', '20110101', '00003600.00', '000');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('404', '20120101', '00003650.00', '000');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('404', '20130101', '00003700.00', '000');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('404', '20140101', '00003800.00', '000');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('404', '20150101', '00003850.00', '000');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('404', '20160101', '00003950.00', '000');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('404', '20170101', '00004050.00', '000');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('404', '20180101', '00004150.00', '000');

-- 500 Purchase operation types.
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('500', '01', 'ADQUISICIONES INTERNAS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('500', '02', 'IMPORTACIONES', '');

-- 501 Sales operation types.
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('501', '01', 'VENTAS INTERNAS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('501', '02', 'EXPORTACIONES', '');

-- 502 Person types.
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('502', '01', 'PERSONA NATURAL', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('502', '02', 'PERSONA JURIDICA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('502', '03', 'SUJETO NO DOMICILIADO', '');

-- 503 Operation types of a sale: the windows read the first character of the code.
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('503', '1', 'OPERACION GRAVADA CON EL IGV', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('503', '2', 'OPERACION NO GRAVADA CON EL IGV', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('503', '3', 'OPERACION GRAVADA Y NO GRAVADA', '');

-- 504 Destinations of a purchase: the windows read the first character of the code.
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('504', '1', 'AG/OG - ADQUISICIONES GRAVADAS DESTINADAS A OPERACIONES GRAVADAS Y/O EXPORTACION', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('504', '2', 'AG/DM - ADQUISICIONES GRAVADAS DESTINADAS A OPERACIONES GRAVADAS Y NO GRAVADAS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('504', '3', 'AG/ONG - ADQUISICIONES GRAVADAS DESTINADAS A OPERACIONES NO GRAVADAS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('504', '4', 'ANG - ADQUISICIONES NO GRAVADAS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('504', '5', 'VARIOS DESTINOS', '');

-- 505 Detraction rates. Funcion: 1-69 description, 70-74 the rate in percent.
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('505', '01', 'TASA DE DETRACCION 1.5%                                               1.50', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('505', '02', 'TASA DE DETRACCION 4%                                                 4.00', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('505', '03', 'TASA DE DETRACCION 9%                                                 9.00', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('505', '04', 'TASA DE DETRACCION 10%                                               10.00', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('505', '05', 'TASA DE DETRACCION 12%                                               12.00', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('505', '06', 'TASA DE DETRACCION 15%                                               15.00', '');

-- 506 Payment means.
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('506', '002', 'GIRO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('506', '003', 'TRANSFERENCIA DE FONDOS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('506', '004', 'ORDEN DE PAGO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('506', '005', 'TARJETA DE DEBITO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('506', '006', 'TARJETA DE CREDITO EMITIDA EN EL PAIS POR UNA EMPRESA DEL SISTEMA FINANCIERO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('506', '007', 'CHEQUES CON LA CLAUSULA DE "NO NEGOCIABLE", "INTRANSFERIBLES", "NO A LA ORDEN" U OTRA EQUIVALENTE', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('506', '008', 'EFECTIVO, POR OPERACIONES EN LAS QUE NO EXISTE OBLIGACION DE UTILIZAR MEDIOS DE PAGO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('506', '009', 'EFECTIVO, EN LOS DEMAS CASOS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('506', '010', 'MEDIOS DE PAGO DE COMERCIO EXTERIOR', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('506', '011', 'OTROS MEDIOS DE PAGO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('506', '099', 'OPERACIONES CONSOLIDADAS', '');

-- 507 Export types, listed in the order stored.
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('507', '01', 'EXPORTACION DEFINITIVA DE BIENES', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('507', '02', 'SUMINISTRO DE BIENES A NAVES Y AERONAVES DE TRAFICO INTERNACIONAL', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('507', '03', 'EXPORTACION DE BIENES EN COPROPIEDAD', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('507', '04', 'EXPORTACION EN CONTRATOS DE COLABORACION EMPRESARIAL', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('507', '05', 'VENTA DE BIENES A ESTABLECIMIENTOS DE LA ZONA INTERNACIONAL DE PUERTOS Y AEROPUERTOS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('507', '06', 'OPERACIONES SWAP CON CLIENTES DEL EXTERIOR', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('507', '07', 'EXPORTACION DE SERVICIOS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('507', '08', 'SERVICIOS DE HOSPEDAJE A NO DOMICILIADOS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('507', '09', 'TRANSPORTE INTERNACIONAL DE PASAJEROS Y CARGA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('507', '10', 'VENTA DE BIENES A SUJETOS DE LA ZONA ESPECIAL DE DESARROLLO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('507', '11', 'REPARACION Y MANTENIMIENTO DE NAVES Y AERONAVES DE BANDERA EXTRANJERA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('507', '12', 'REGULARIZACION DE EXPORTACION TEMPORAL A EXPORTACION DEFINITIVA', '');

-- 508 Customs offices: the code opens every DUA number.
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('508', '019', 'TUMBES', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('508', '028', 'TALARA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('508', '046', 'PAITA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('508', '055', 'CHICLAYO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('508', '082', 'SALAVERRY', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('508', '091', 'CHIMBOTE', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('508', '118', 'MARITIMA DEL CALLAO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('508', '127', 'PISCO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('508', '145', 'MOLLENDO - MATARANI', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('508', '154', 'AREQUIPA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('508', '163', 'ILO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('508', '172', 'TACNA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('508', '181', 'PUNO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('508', '190', 'CUSCO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('508', '217', 'PUCALLPA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('508', '226', 'IQUITOS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('508', '235', 'AEREA Y POSTAL DEL CALLAO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('508', '244', 'POSTAL DE LIMA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('508', '262', 'DESAGUADERO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('508', '271', 'TARAPOTO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('508', '280', 'PUERTO MALDONADO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('508', '299', 'LA TINA', '');

-- 509 Units of metal of the SWAP operations.
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('509', '01', 'KILOGRAMOS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('509', '02', 'GRAMOS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('509', '03', 'ONZAS TROY', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('509', '04', 'TONELADAS METRICAS', '');

-- 510 Countries by their ISO 3166 code.
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'AD', 'ANDORRA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'AE', 'EMIRATOS ARABES UNIDOS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'AF', 'AFGANISTAN', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'AG', 'ANTIGUA Y BARBUDA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'AI', 'ANGUILA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'AL', 'ALBANIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'AM', 'ARMENIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'AO', 'ANGOLA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'AQ', 'ANTARTIDA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'AR', 'ARGENTINA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'AS', 'SAMOA ESTADOUNIDENSE', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'AT', 'AUSTRIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'AU', 'AUSTRALIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'AW', 'ARUBA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'AX', 'ISLAS ALAND', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'AZ', 'AZERBAIYAN', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'BA', 'BOSNIA Y HERZEGOVINA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'BB', 'BARBADOS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'BD', 'BANGLADES', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'BE', 'BELGICA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'BF', 'BURKINA FASO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'BG', 'BULGARIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'BH', 'BAREIN', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'BI', 'BURUNDI', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'BJ', 'BENIN', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'BL', 'SAN BARTOLOME', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'BM', 'BERMUDAS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'BN', 'BRUNEI DARUSSALAM', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'BO', 'BOLIVIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'BQ', 'BONAIRE, SAN EUSTAQUIO Y SABA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'BR', 'BRASIL', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'BS', 'BAHAMAS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'BT', 'BUTAN', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'BV', 'ISLA BOUVET', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'BW', 'BOTSUANA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'BY', 'BIELORRUSIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'BZ', 'BELICE', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'CA', 'CANADA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'CC', 'ISLAS COCOS (KEELING)', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'CD', 'REPUBLICA DEMOCRATICA DEL CONGO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'CF', 'REPUBLICA CENTROAFRICANA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'CG', 'CONGO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'CH', 'SUIZA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'CI', 'COSTA DE MARFIL', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'CK', 'ISLAS COOK', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'CL', 'CHILE', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'CM', 'CAMERUN', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'CN', 'CHINA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'CO', 'COLOMBIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'CR', 'COSTA RICA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'CU', 'CUBA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'CV', 'CABO VERDE', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'CW', 'CURAZAO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'CX', 'ISLA DE NAVIDAD', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'CY', 'CHIPRE', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'CZ', 'REPUBLICA CHECA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'DE', 'ALEMANIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'DJ', 'YIBUTI', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'DK', 'DINAMARCA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'DM', 'DOMINICA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'DO', 'REPUBLICA DOMINICANA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'DZ', 'ARGELIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'EC', 'ECUADOR', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'EE', 'ESTONIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'EG', 'EGIPTO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'EH', 'SAHARA OCCIDENTAL', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'ER', 'ERITREA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'ES', 'ESPAÑA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'ET', 'ETIOPIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'FI', 'FINLANDIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'FJ', 'FIYI', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'FK', 'ISLAS MALVINAS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'FM', 'MICRONESIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'FO', 'ISLAS FEROE', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'FR', 'FRANCIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'GA', 'GABON', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'GB', 'REINO UNIDO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'GD', 'GRANADA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'GE', 'GEORGIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'GF', 'GUAYANA FRANCESA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'GG', 'GUERNSEY', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'GH', 'GHANA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'GI', 'GIBRALTAR', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'GL', 'GROENLANDIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'GM', 'GAMBIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'GN', 'GUINEA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'GP', 'GUADALUPE', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'GQ', 'GUINEA ECUATORIAL', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'GR', 'GRECIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'GS', 'GEORGIAS DEL SUR Y SANDWICH DEL SUR', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'GT', 'GUATEMALA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'GU', 'GUAM', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'GW', 'GUINEA-BISAU', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'GY', 'GUYANA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'HK', 'HONG KONG', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'HM', 'ISLAS HEARD Y MCDONALD', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'HN', 'HONDURAS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'HR', 'CROACIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'HT', 'HAITI', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'HU', 'HUNGRIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'ID', 'INDONESIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'IE', 'IRLANDA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'IL', 'ISRAEL', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'IM', 'ISLA DE MAN', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'IN', 'INDIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'IO', 'TERRITORIO BRITANICO DEL OCEANO INDICO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'IQ', 'IRAK', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'IR', 'IRAN', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'IS', 'ISLANDIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'IT', 'ITALIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'JE', 'JERSEY', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'JM', 'JAMAICA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'JO', 'JORDANIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'JP', 'JAPON', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'KE', 'KENIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'KG', 'KIRGUISTAN', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'KH', 'CAMBOYA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'KI', 'KIRIBATI', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'KM', 'COMORAS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'KN', 'SAN CRISTOBAL Y NIEVES', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'KP', 'COREA DEL NORTE', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'KR', 'COREA DEL SUR', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'KW', 'KUWAIT', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'KY', 'ISLAS CAIMAN', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'KZ', 'KAZAJISTAN', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'LA', 'LAOS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'LB', 'LIBANO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'LC', 'SANTA LUCIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'LI', 'LIECHTENSTEIN', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'LK', 'SRI LANKA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'LR', 'LIBERIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'LS', 'LESOTO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'LT', 'LITUANIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'LU', 'LUXEMBURGO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'LV', 'LETONIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'LY', 'LIBIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'MA', 'MARRUECOS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'MC', 'MONACO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'MD', 'MOLDAVIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'ME', 'MONTENEGRO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'MF', 'SAN MARTIN (ZONA FRANCESA)', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'MG', 'MADAGASCAR', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'MH', 'ISLAS MARSHALL', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'MK', 'MACEDONIA DEL NORTE', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'ML', 'MALI', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'MM', 'MYANMAR', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'MN', 'MONGOLIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'MO', 'MACAO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'MP', 'ISLAS MARIANAS DEL NORTE', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'MQ', 'MARTINICA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'MR', 'MAURITANIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'MS', 'MONTSERRAT', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'MT', 'MALTA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'MU', 'MAURICIO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'MV', 'ISLAS MALDIVAS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'MW', 'MALAUI', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'MX', 'MEXICO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'MY', 'MALASIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'MZ', 'MOZAMBIQUE', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'NA', 'NAMIBIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'NC', 'NUEVA CALEDONIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'NE', 'NIGER', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'NF', 'ISLA NORFOLK', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'NG', 'NIGERIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'NI', 'NICARAGUA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'NL', 'PAISES BAJOS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'NO', 'NORUEGA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'NP', 'NEPAL', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'NR', 'NAURU', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'NU', 'NIUE', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'NZ', 'NUEVA ZELANDA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'OM', 'OMAN', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'PA', 'PANAMA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'PE', 'PERU', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'PF', 'POLINESIA FRANCESA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'PG', 'PAPUA NUEVA GUINEA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'PH', 'FILIPINAS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'PK', 'PAKISTAN', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'PL', 'POLONIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'PM', 'SAN PEDRO Y MIQUELON', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'PN', 'PITCAIRN', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'PR', 'PUERTO RICO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'PS', 'PALESTINA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'PT', 'PORTUGAL', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'PW', 'PALAOS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'PY', 'PARAGUAY', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'QA', 'CATAR', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'RE', 'REUNION', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'RO', 'RUMANIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'RS', 'SERBIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'RU', 'RUSIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'RW', 'RUANDA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'SA', 'ARABIA SAUDITA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'SB', 'ISLAS SALOMON', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'SC', 'SEYCHELLES', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'SD', 'SUDAN', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'SE', 'SUECIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'SG', 'SINGAPUR', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'SH', 'SANTA ELENA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'SI', 'ESLOVENIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'SJ', 'SVALBARD Y JAN MAYEN', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'SK', 'ESLOVAQUIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'SL', 'SIERRA LEONA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'SM', 'SAN MARINO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'SN', 'SENEGAL', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'SO', 'SOMALIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'SR', 'SURINAM', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'SS', 'SUDAN DEL SUR', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'ST', 'SANTO TOME Y PRINCIPE', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'SV', 'EL SALVADOR', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'SX', 'SAN MARTIN (ZONA NEERLANDESA)', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'SY', 'SIRIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'SZ', 'ESUATINI', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'TC', 'ISLAS TURCAS Y CAICOS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'TD', 'CHAD', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'TF', 'TERRITORIOS FRANCESES DEL SUR', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'TG', 'TOGO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'TH', 'TAILANDIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'TJ', 'TAYIKISTAN', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'TK', 'TOKELAU', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'TL', 'TIMOR ORIENTAL', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'TM', 'TURKMENISTAN', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'TN', 'TUNEZ', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'TO', 'TONGA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'TR', 'TURQUIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'TT', 'TRINIDAD Y TOBAGO', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'TV', 'TUVALU', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'TW', 'TAIWAN', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'TZ', 'TANZANIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'UA', 'UCRANIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'UG', 'UGANDA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'UM', 'ISLAS MENORES ALEJADAS DE LOS EE.UU.', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'US', 'ESTADOS UNIDOS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'UY', 'URUGUAY', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'UZ', 'UZBEKISTAN', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'VA', 'SANTA SEDE (VATICANO)', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'VC', 'SAN VICENTE Y LAS GRANADINAS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'VE', 'VENEZUELA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'VG', 'ISLAS VIRGENES BRITANICAS', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'VI', 'ISLAS VIRGENES DE LOS EE.UU.', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'VN', 'VIETNAM', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'VU', 'VANUATU', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'WF', 'WALLIS Y FUTUNA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'WS', 'SAMOA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'YE', 'YEMEN', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'YT', 'MAYOTTE', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'ZA', 'SUDAFRICA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'ZM', 'ZAMBIA', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('510', 'ZW', 'ZIMBABUE', '');

-- 511 Perception rates of sales. Funcion: 1-79 description, 80-82 the rate in percent.
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('511', '01', 'PERCEPCION A LA VENTA INTERNA - TASA GENERAL                                     2', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('511', '02', 'PERCEPCION A LA ADQUISICION DE COMBUSTIBLE                                       1', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('511', '03', 'PERCEPCION AL AGENTE DE PERCEPCION - TASA ESPECIAL                             0.5', '');

-- 981 Parameter signature of form 0463: the catalogues whose Correl_param it adds up.
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('981', '0463', '998 856 404', '');

-- 992 Submission kind of a form: '1' determinative, '2' informative.
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('992', '0463', '2', '');

-- 996 Tables that hold user or declarant data. Funcion: 1-15 table, 16 scope
--     ('T' whole table, 'U' a user's rows, 'R' a declarant's rows), 17-25 its text.
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('996', '01', 'CLAVES         U 1000   1', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('996', '02', 'CONT           R 1000   2', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('996', '03', 'DATA_CONTRIB   R 1000   3', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('996', '04', 'TIPOCAMBIO     R 1000   3', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('996', '05', 'COMP_VTA       R 1000   9', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('996', '06', 'VAL_OPE_IMP    R 1000   6', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('996', '07', 'PROVEEDOR      R 1000   5', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('996', '08', 'CORRELATIVO    R 1000   3', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('996', '09', 'MEDIOS_PAGO    R 1000   5', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('996', '10', 'DOC_REFERENCIA R 1000   7', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('996', '11', 'CAB            R 1000   5', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('996', '12', 'DET            R 1000   6', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('996', '13', 'F0463EXPORTA   R 1000   6', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('996', '14', 'F0463COMPRAS   R 1000   5', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('996', '15', 'F0463DUA       R 1000   4', '');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('996', '17', 'F0463RESUMEN   R 1000   4', '');

-- 998 IGV rate by period. Argumento: rate key 010101, '0', first period, '01';
--     Funcion 2-7 the rate.
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('998', '010101019910101', '0 0.18 IGV - OPERACIONES INTERNAS - CTA. PROPIA', '000');
INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES ('998', '010101020030801', '0 0.19 IGV - OPERACIONES INTERNAS - CTA. PROPIA', '000');
