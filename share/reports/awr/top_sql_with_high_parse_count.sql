--| The statements parsed most often in the interval (top 25): parse calls, executions, parse calls per
--| execution and the share of all parses of the instance. A statement parsed about as often as it is
--| executed is opened and closed on every call; keeping the cursor open or caching it in the session
--| (session_cached_cursors) saves the parse CPU and library cache latching.
select *
  from (select s.sql_id,
               s.parse_calls "Parse Calls",
               s.executions "Executions",
               decode(s.executions, 0, 0, s.parse_calls / s.executions) "Parses per Exec",
               decode(d.total_parses, 0, 0, 100 * s.parse_calls / d.total_parses) "Percent of Total Parses",
               'Module: ' || s.module "SQL Module",
               nvl(dbms_lob.substr(t.sql_text, 4000, 1), 'SQL Text Not Available') "SQL Statement"
          from (select sql_id,
                       sum(parse_calls_delta) parse_calls,
                       sum(executions_delta) executions,
                       max(module) module
                  from dba_hist_sqlstat
                 where dbid = :pDbId
                   and instance_number = :pInstNum
                   and snap_id > :pBgnSnap
                   and snap_id <= :pEndSnap
                 group by sql_id) s,
               dba_hist_sqltext t,
               (select {pkg}.getPrse(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) total_parses from dual) d
         where s.parse_calls > 0
           and t.dbid (+) = :pDbId
           and t.sql_id (+) = s.sql_id
         order by s.parse_calls desc, s.sql_id)
 where rownum <= 25
