--| Messages and bytes each propagation sent from a local queue over a database link between the two
--| snapshots, and the time (in seconds) spent dequeuing, converting (pickling) and sending them. High
--| propagation time against few messages points to the network or the receiving database.
select s.propagation,
       s.msgs "Messages Sent",
       decode(t.secs, 0, 0, round(s.msgs / t.secs, 2)) "Messages per Second",
       s.bytes "Bytes Sent",
       decode(t.secs, 0, 0, round(s.bytes / t.secs, 2)) "Bytes per Second",
       round(s.dequeue_time / 100, 2) "Dequeue Time (s)",
       round(s.pickle_time / 100, 2) "Pickle Time (s)",
       round(s.propagation_time / 100, 2) "Propagation Time (s)"
  from (select e.queue_schema || '.' || e.queue_name || ' -> ' || e.dblink propagation,
               decode(sign(e.total_msgs - nvl(b.total_msgs, 0)), -1,
                      e.total_msgs, e.total_msgs - nvl(b.total_msgs, 0)) msgs,
               decode(sign(e.total_bytes - nvl(b.total_bytes, 0)), -1,
                      e.total_bytes, e.total_bytes - nvl(b.total_bytes, 0)) bytes,
               decode(sign(e.elapsed_dequeue_time - nvl(b.elapsed_dequeue_time, 0)), -1,
                      e.elapsed_dequeue_time, e.elapsed_dequeue_time - nvl(b.elapsed_dequeue_time, 0)) dequeue_time,
               decode(sign(e.elapsed_pickle_time - nvl(b.elapsed_pickle_time, 0)), -1,
                      e.elapsed_pickle_time, e.elapsed_pickle_time - nvl(b.elapsed_pickle_time, 0)) pickle_time,
               decode(sign(e.elapsed_propagation_time - nvl(b.elapsed_propagation_time, 0)), -1,
                      e.elapsed_propagation_time,
                      e.elapsed_propagation_time - nvl(b.elapsed_propagation_time, 0)) propagation_time
          from stats$propagation_sender e, stats$propagation_sender b
         where e.snap_id = :pEndSnap
           and e.dbid = :pDbId
           and e.instance_number = :pInstNum
           and b.snap_id(+) = :pBgnSnap
           and b.dbid(+) = e.dbid
           and b.instance_number(+) = e.instance_number
           and b.queue_schema(+) = e.queue_schema
           and b.queue_name(+) = e.queue_name
           and b.dblink(+) = e.dblink) s,
       (select {pkg}.getEla(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) secs from dual) t
 order by s.msgs desc, s.propagation
