REM Creates the Orrery repository owner. The viewer replaces the markers: the names only with
REM Oracle identifiers and the password inside its double quotes, so no value can change a statement.
create user &orx_user identified by "&orx_pwd" default tablespace &orx_dflt_tbsp temporary tablespace &orx_temp_tbsp;
grant create session, create table, create view, create sequence, create procedure to &orx_user;
grant unlimited tablespace to &orx_user;
