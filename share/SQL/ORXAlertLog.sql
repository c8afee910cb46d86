drop table alert_log
/
create global temporary table alert_log (
  line  int primary key,
  text  varchar2(4000)
) on commit preserve rows
/
create or replace package ORX$Alert as
  l_background_dump_dest varchar2(2000);
  l_filename             varchar2(255);
  l_last                 number := 1;
  l_bfile                bfile;
  function refresh_alert return number;
  function Init( pi_dir in varchar2, pi_file in varchar2 ) return number;
end ORX$Alert;
/
create or replace package body ORX$Alert as

  function Init( pi_dir in varchar2, pi_file in varchar2 ) return number is
  begin
    l_background_dump_dest := pi_dir;
    l_filename := pi_file;
    execute immediate 'create or replace directory x$alert_log$x as ''' || l_background_dump_dest || '''';
    delete from alert_log;
    commit;
    l_bfile := bfilename( 'X$ALERT_LOG$X', l_filename );
    dbms_lob.fileopen( l_bfile );
    l_last := dbms_lob.getlength( l_bfile );
    return 1;
  exception
    when others then
      return 0;
  end;

  function refresh_alert return number is
    l_end  number;
    l_pos  number;
  begin
    l_end := dbms_lob.getlength( l_bfile );
    if dbms_lob.fileisopen( l_bfile ) = 0 then
      dbms_lob.fileopen( l_bfile );
    end if;
    for l_line in l_last .. l_end loop
      l_pos := dbms_lob.instr( l_bfile, '0A', l_last, 1 );
      exit when nvl( l_pos, 0 ) = 0;
      insert into alert_log ( line, text )
        values ( l_line, utl_raw.cast_to_varchar2( dbms_lob.substr( l_bfile, l_pos - l_last + 1, l_last ) ) );
      l_last := l_pos + 1;
      commit;
    end loop;
    dbms_lob.fileclose( l_bfile );
    return l_last;
  exception
    when others then
      return l_last;
  end;

end ORX$Alert;
/
